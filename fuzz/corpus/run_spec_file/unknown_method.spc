a b c d e 6
start 3 finish 4
