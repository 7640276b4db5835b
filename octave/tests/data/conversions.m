## Values of Octave sent to the methods of the test library "types" and the
## values they answer, over tcp:// and http://. Each line: a case and what
## came back (or the error).
addpath (getenv ("PENDREL_DIR"));
xrlloadspecification (getenv ("PENDREL_TYPES"));
s.name = "p";
s.x = 2.5;
extra = s;
extra.z = 1;
pts(1).x = 1; pts(1).y = 2;
pts(2).x = 3; pts(2).y = 4;
pages = reshape (pts, 1, 1, 2);
for uri = {getenv("PENDREL_TCP"), getenv("PENDREL_HTTP")}
  printf ("%s\n", regexprep (uri{1}, ":[0-9]+", ":PORT"));
  printf ("connect: %d\n", xrlconnect (uri{1}));
  pendrel_check ("matrix", @() xrlinvoke ("types.doubles", [1 2 3; 4 5 6]));
  pendrel_check ("scalar to an array", @() xrlinvoke ("types.doubles", 5));
  pendrel_check ("{5, 'array'}", @() xrlinvoke ("types.doubles", {5, "array"}));
  pendrel_check ("double", @() xrlinvoke ("types.double", 2.5));
  pendrel_check ("text", @() xrlinvoke ("types.string", "ab "));
  pendrel_check ("text beyond ASCII", @() xrlinvoke ("types.string", "caf\xc3\xa9 \xe2\x82\xac"));
  pendrel_check ("text not UTF-8", @() xrlinvoke ("types.string", "caf\xe9"));
  pendrel_check ("char matrix", @() xrlinvoke ("types.strings", ["ab "; "cde"]));
  pendrel_check ("{'abc', 'ARRAY'}", @() xrlinvoke ("types.strings", {"abc", "ARRAY"}));
  pendrel_check ("{'a', 'b'}", @() xrlinvoke ("types.strings", {"a", "b"}));
  pendrel_check ("{'a'; 'b'}", @() xrlinvoke ("types.strings", {"a"; "b"}));
  pendrel_check ("{'a', 'b', 'c'}", @() xrlinvoke ("types.strings", {"a", "b", "c"}));
  pendrel_check ("empty cell", @() xrlinvoke ("types.strings", {}));
  pendrel_check ("{1, 2}", @() xrlinvoke ("types.strings", {1, 2}));
  pendrel_check ("{1, 'list'}", @() xrlinvoke ("types.strings", {1, "list"}));
  pendrel_check ("[]", @() xrlinvoke ("types.doubles", []));
  pendrel_check ("zeros(0, 3)", @() xrlinvoke ("types.doubles", zeros (0, 3)));
  pendrel_check ("int32(7)", @() xrlinvoke ("types.int", int32 (7)));
  pendrel_check ("7 to an int", @() xrlinvoke ("types.int", 7));
  pendrel_check ("int64(7)", @() xrlinvoke ("types.int", int64 (7)));
  pendrel_check ("uint8(7)", @() xrlinvoke ("types.int", uint8 (7)));
  pendrel_check ("int16 matrix", @() xrlinvoke ("types.ints", int16 ([1 2; 3 4])));
  pendrel_check ("int32 matrix", @() xrlinvoke ("types.ints", int32 ([1 2; 3 4])));
  pendrel_check ("int32 2x2x2", @() xrlinvoke ("types.ints", int32 (reshape (1:8, 2, 2, 2))));
  pendrel_check ("double 2x2x2", @() xrlinvoke ("types.doubles", reshape (1:8, 2, 2, 2)));
  pendrel_check ("single(1)", @() xrlinvoke ("types.double", single (1)));
  pendrel_check ("logical", @() xrlinvoke ("types.boolean", true));
  pendrel_check ("logical row", @() xrlinvoke ("types.booleans", [true false true]));
  pendrel_check ("struct", @() xrlinvoke ("types.point", s));
  pendrel_check ("undeclared field", @() xrlinvoke ("types.point", extra));
  pendrel_check ("struct array", @() xrlinvoke ("types.points", pts));
  pendrel_check ("{struct array, 'array'}", @() xrlinvoke ("types.points", {pts, "array"}));
  pendrel_check ("{1x1x2 struct array, 'array'}", @() xrlinvoke ("types.points", {pages, "array"}));
  pendrel_check ("empty array", @() xrlinvoke ("types.emptyArray"));
  pendrel_check ("empty struct", @() xrlinvoke ("types.emptyStruct"));
  pendrel_check ("date-time", @() xrlinvoke ("types.when"));
  pendrel_check ("fault", @() xrlinvoke ("types.fail", "x"));
  printf ("disconnect: %d\n", xrldisconnect ());
endfor
