/* The whole template is one bare token, with no placeholder in it. */
x
