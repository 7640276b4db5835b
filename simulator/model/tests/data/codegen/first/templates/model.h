/* Holds a single letter and no declarations, macros or guard. */
x
