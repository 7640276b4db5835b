# Records its process id, then ends after a while.
echo $$ > "started-$1"
sleep 2
echo done > "done-$1"
