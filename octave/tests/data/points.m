## A struct array answered by Python's server, the members of each struct in
## an order of its own: every field holds the values of its own name. A
## struct without one of its declared members is an error naming it.
addpath (getenv ("PENDREL_DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
printf ("connect: %d\n", xrlconnect (getenv ("PENDREL_POINTS")));
origin.x = 0;
origin.y = 0;
p = xrlinvoke ("types.points", {origin, "array"});
printf ("%s x=%s y=%s\n", mat2str (size (p)), mat2str ([p.x]), mat2str ([p.y]));
point.name = "o";
point.x = 1;
pendrel_check ("point without x", @() xrlinvoke ("types.point", point));
