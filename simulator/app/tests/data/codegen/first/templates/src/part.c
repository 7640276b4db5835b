/* A template source of one bare token, again without a placeholder. */
z
