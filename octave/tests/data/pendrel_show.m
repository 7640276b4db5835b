## A value of Octave as one line of text: its class, size and contents.
function s = pendrel_show (v)
  if (ischar (v))
    s = ["'" v "'"];
  elseif (iscell (v))
    parts = cellfun (@pendrel_show, v(:)', "UniformOutput", false);
    s = sprintf ("{%s} %s", strjoin (parts, ", "), mat2str (size (v)));
  elseif (isstruct (v))
    names = fieldnames (v)';
    s = sprintf ("struct %s fields [%s]", mat2str (size (v)), strjoin (names, " "));
    for i = 1:numel (v)
      for n = names
        s = [s sprintf(" %s=%s", n{1}, pendrel_show (v(i).(n{1})))];
      endfor
    endfor
  else
    s = sprintf ("%s %s %s", class (v), mat2str (size (v)), mat2str (double (v(:)')));
  endif
endfunction
