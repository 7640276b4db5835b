/* Holds a single letter and no function or data. */
z
