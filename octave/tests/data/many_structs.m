## A struct array of many elements goes out whole and in its order, each
## element with its own values, and comes back as it went (raw TCP).
addpath (getenv ("PENDREL_DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
printf ("connect: %d\n", xrlconnect (getenv ("PENDREL_TCP")));
xrlsettimeout (600);
n = 200000;
sent = struct ("x", num2cell ((1:n)'), "y", num2cell (-(1:n)' / 4));
back = xrlinvoke ("types.points", {sent, "array"});
printf ("%s x=%d y=%d\n", mat2str (size (back)), isequal ([back.x], 1:n), isequal ([back.y], -(1:n) / 4));
