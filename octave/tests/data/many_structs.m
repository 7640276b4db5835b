## A struct array of many elements is made into a call at a cost of each
## element's own; a smaller one goes out whole and in its order, each
## element with its own values, and comes back as it went (raw TCP).
addpath (getenv ("PENDREL_DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
function s = points (n)
  s = struct ("x", num2cell ((1:n)'), "y", num2cell (-(1:n)' / 4));
endfunction
printf ("create 200000: %d\n", xrlcreate ("types.points", {points(200000), "array"}));
printf ("connect: %d\n", xrlconnect (getenv ("PENDREL_TCP")));
n = 5000;
back = xrlinvoke ("types.points", {points(n), "array"});
printf ("%s x=%d y=%d\n", mat2str (size (back)), isequal ([back.x], 1:n), isequal ([back.y], -(1:n) / 4));
