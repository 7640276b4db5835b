## The built-in functions: information, settings, preparing calls without a
## server, errors of the arguments, a server that never answers and one that
## answers. Each line: a case and what came back (or the error).
addpath (getenv ("PENDREL_DIR"));
function info ()
  text = evalc ("xrlinfo ()");
  printf ("%s", strrep (text, getenv ("PENDREL_DIR"), "DIR"));
endfunction
info ();
pendrel_check ("system method without a specification", @() xrlcreate ("system.listMethods"));
pendrel_check ("undeclared method", @() xrlinvoke ("no.such", 1));
pendrel_check ("call after it", @() xrlshowcall ());
pendrel_check ("invoke before connect", @() xrlinvoke ("system.listMethods"));
pendrel_check ("settimeout int32", @() xrlsettimeout (int32 (5)));
pendrel_check ("settimeout nothing", @() xrlsettimeout ());
pendrel_check ("settimeout 2.5", @() xrlsettimeout (2.5));
info ();
pendrel_check ("setverbose 1", @() xrlsetverbose (1));
pendrel_check ("setverbose true", @() xrlsetverbose (true));
pendrel_check ("setverbose false", @() xrlsetverbose (false));
pendrel_check ("connect nothing", @() xrlconnect ());
pendrel_check ("connect a number", @() xrlconnect (5));
pendrel_check ("connect a URI with a zero byte", @() xrlconnect ([getenv("PENDREL_TCP") char(0) "x"]));
pendrel_check ("load nothing", @() xrlloadspecification ());
pendrel_check ("load a number", @() xrlloadspecification (5));
pendrel_check ("load a missing file", @() xrlloadspecification ("/nonexistent/types.xrl"));
pendrel_check ("load a path with a zero byte", @() xrlloadspecification ([getenv("PENDREL_TYPES") char(0) ".old"]));
pendrel_check ("load", @() xrlloadspecification (getenv ("PENDREL_TYPES")));
pendrel_check ("create nothing", @() xrlcreate ());
pendrel_check ("create three", @() xrlcreate ("types.double", 1, 2));
pendrel_check ("create a number", @() xrlcreate (5));
pendrel_check ("create 3.5", @() xrlcreate ("types.double", 3.5));
c = xrlshowcall ();
printf ("showcall: %s %s\n", mat2str (size (c)), regexprep (c{1}, "\\s+", ""));
pendrel_check ("showcall with an argument", @() xrlshowcall (1));
pendrel_check ("showresponse with an argument", @() xrlshowresponse (1));
pendrel_check ("create without its value", @() xrlcreate ("types.double"));
pendrel_check ("call after it", @() xrlshowcall ());
pendrel_check ("create a struct without its value", @() xrlcreate ("types.point"));
pendrel_check ("create an array without its value", @() xrlcreate ("types.doubles"));
pendrel_check ("serial line", @() xrlconnect ("serial://COM1"));
pendrel_check ("connected", @() xrlisconnected ());
xrlsettimeout (1);
pendrel_check ("connect to a server that never answers", @() xrlconnect (getenv ("PENDREL_SILENT")));
pendrel_check ("invoke it", @() xrlinvoke ("types.double", 1));
xrlsettimeout (60);
pendrel_check ("connect", @() xrlconnect (getenv ("PENDREL_TCP")));
pendrel_check ("connect again", @() xrlconnect (upper (getenv ("PENDREL_TCP"))));
pendrel_check ("connected", @() xrlisconnected ());
pendrel_check ("fault", @() xrlinvoke ("types.fail", "x"));
r = xrlshowresponse ();
printf ("showresponse: %s\n", regexprep (r{1}, "\\s+", ""));
pendrel_check ("invoke without its value", @() xrlinvoke ("types.int"));
pendrel_check ("invoke an array without its value", @() xrlinvoke ("types.doubles"));
pendrel_check ("version", @() xrlinvoke ("system.getVersionString"));
pendrel_check ("disconnect", @() xrldisconnect ());
pendrel_check ("connected", @() xrlisconnected ());
