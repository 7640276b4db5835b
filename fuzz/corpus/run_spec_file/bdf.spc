a b c d e 3
start 0 finish 4
#Tabs 1e-6
#Trel 1e-6
