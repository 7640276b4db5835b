## A call, the module cleared with everything else, a call again, and the
## end of Octave: the module says "xrlUninitialize()" and its client ends its
## worker each time. The module loaded again starts afresh (verbose logging
## off, the time-out 60 s).
addpath (getenv ("PENDREL_DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
xrlsetverbose (true);
xrlsettimeout (5);
xrlconnect (getenv ("PENDREL_TCP"));
printf ("%s\n", pendrel_show (xrlinvoke ("types.double", 1.5)));
clear all
text = evalc ("xrlinfo ()");
printf ("%s", regexprep (text, "path : [^\n]*", "path : DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
xrlconnect (getenv ("PENDREL_HTTP"));
printf ("%s\n", pendrel_show (xrlinvoke ("types.double", 2.5)));
