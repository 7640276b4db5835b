1;
% The engine's request loop: reads framed requests on the standard input
% and answers each on the standard output, starting with the mark given on
% the command line (anything a command's child programs write there comes
% before it and is dropped by the reader).
%
% A request: one byte (the operation), four little-endian doubles (a, b, c
% and the length n of the text), n bytes of text, then for a put a x b
% little-endian doubles, column by column. A reply: the line
% "<mark> <status> <a> <b>", then its data.
%
%   H            hello                         1 0 0
%   E command    runs the command in the base  1 (ran) or 2 (its error
%                workspace, keeping its output is the output) with the
%                                              output's length n; n bytes
%                                              follow
%   P rows cols  puts the values as the named  1 0 0, or 0 (not a name)
%     name       variable of the base workspace
%   G capacity   reads a real numeric matrix   1 rows cols and its values,
%     name                                     2 rows cols (more values
%                                              than the capacity), or 0
%   S name       reads a number: its first     1 1 0 and the value, or 0
%                element
%   Q            answers, then ends Octave     1 0 0
%
% Everything lives in one function, so that a command that clears the
% workspace or the functions leaves the loop running.
function bridge_engine_loop (mark)
  more off;
  crash_dumps_octave_core (false);
  sighup_dumps_octave_core (false);
  sigterm_dumps_octave_core (false);
  try
    pkg load control;
  catch
  end
  while (true)
    op = fread (stdin, 1, "uint8=>char");
    fields = fread (stdin, 4, "double", 0, "ieee-le");
    if (numel (op) != 1 || numel (fields) != 4 || fields(4) < 0)
      break;
    end
    text = fread (stdin, [1, fields(4)], "uint8=>char");
    if (numel (text) != fields(4))
      break;
    end
    status = 0;
    a = 0;
    b = 0;
    payload = [];
    precision = "double";
    try
      switch (op)
        case "H"
          status = 1;
        case "E"
          failed = false;
          output = evalc ("evalin ('base', text);", ...
                          "failed = true; printf ('error: %s\\n', lasterr ());");
          status = 1 + failed;
          payload = uint8 (output);
          precision = "uint8";
          a = numel (payload);
        case "P"
          count = fields(1) * fields(2);
          values = fread (stdin, count, "double", 0, "ieee-le");
          if (numel (values) != count)
            break;
          end
          if (isvarname (text))
            assignin ("base", text, reshape (values, fields(1), fields(2)));
            status = 1;
          end
        case {"G", "S"}
          if (isvarname (text) && evalin ("base", ["exist ('" text "', 'var')"]))
            value = evalin ("base", text);
            if ((isnumeric (value) || islogical (value)) && ndims (value) == 2)
              value = full (double (real (value)));
              if (op == "S")
                if (! isempty (value))
                  status = 1;
                  a = 1;
                  payload = value(1);
                end
              else
                [a, b] = size (value);
                if (numel (value) <= fields(1))
                  status = 1;
                  payload = value(:);
                else
                  status = 2;
                end
              end
            end
          end
        case "Q"
          fprintf (stdout, "%s 1 0 0\n", mark);
          fflush (stdout);
          exit (0);
        otherwise
          break;
      end
    catch
      status = 0;
      a = 0;
      b = 0;
      payload = [];
    end
    fprintf (stdout, "%s %d %d %d\n", mark, status, a, b);
    if (! isempty (payload))
      fwrite (stdout, payload, precision, 0, "ieee-le");
    end
    fflush (stdout);
  end
end

bridge_engine_loop (argv (){end});
