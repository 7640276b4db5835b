a b c d e 0
start 1.5 finish 12 rest of line
#Tstep 0.025
#Tcomint 1 0.5

#Tstep 99
