## Runs f and prints "label: " with its result, or with the error it raised.
function pendrel_check (label, f)
  try
    r = f ();
    printf ("%s: %s\n", label, pendrel_show (r));
  catch e
    printf ("%s: error %s\n", label, strrep (e.message, "\n", " | "));
  end_try_catch
endfunction
