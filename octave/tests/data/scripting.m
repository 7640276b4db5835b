## The simulator's scripting server, with the editor stand-in behind it and
## the test library "types" in its library folder, over tcp:// and http://:
## the version and the model methods, then a call of the test library.
addpath (getenv ("PENDREL_DIR"));
printf ("qorm: %d\n", xrlloadspecification (getenv ("PENDREL_QORM")));
printf ("types: %d\n", xrlloadspecification (getenv ("PENDREL_TYPES")));
models = getenv ("PENDREL_MODELS");
first = true;
for uri = {getenv("PENDREL_TCP"), getenv("PENDREL_HTTP")}
  printf ("%s\n", regexprep (uri{1}, ":[0-9]+", ":PORT"));
  printf ("connect: %d\n", xrlconnect (uri{1}));
  v = xrlinvoke ("qorm.getVersion");
  printf ("version: %s %d %s\n", v.name, strcmp (v.version, getenv ("PENDREL_VERSION")), v.interfaceVersion);
  if (first)
    pendrel_check ("models", @() xrlinvoke ("qorm.getModels"));
    pendrel_check ("active model", @() xrlinvoke ("qorm.getActiveModel"));
    pendrel_check ("process without a model", @() xrlinvoke ("qorm.model.process"));
    opened = xrlinvoke ("qorm.openModel", struct ("name", [models "/plant"], "newinstance", true));
    printf ("opened: %d\n", opened.identifier >= 1);
    first = false;
  endif
  a = xrlinvoke ("qorm.getActiveModel");
  printf ("active model: %s %d\n", a.name, a.identifier == opened.identifier);
  m = xrlinvoke ("qorm.getModels");
  printf ("models: %s %s\n", mat2str (size (m)), m(1).name);
  pendrel_check ("memory", @() xrlinvoke ("qorm.util.getMemoryUsage").success);
  pendrel_check ("types", @() xrlinvoke ("types.doubles", [1 2; 3 4]));
  printf ("disconnect: %d\n", xrldisconnect ());
endfor
