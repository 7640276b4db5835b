"""The private folders of a Python host of the library's tests."""
import atexit
import os
import shutil
import tempfile


def private_folders(prefix):
    """A new temporary folder whose configuration and runtime folders become the
    library's (set in the environment before the library is loaded); its path.
    The folder is removed when the script ends."""
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    os.environ["VELTRA_HOME"] = os.path.join(folder, "home")
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(folder, "run")
    os.environ["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    for sub in ("home", "run", "config"):
        os.makedirs(os.path.join(folder, sub), mode=0o700)
    return folder


def bind(library, signatures):
    """The library's functions of a table of name: (result type, argument
    types), with those types set."""
    api = {}
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
        api[name] = function
    return api
