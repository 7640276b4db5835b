"""The simulator library's registration exports as a C caller sees them."""
import ctypes
import sys

library = ctypes.CDLL(sys.argv[1])
HRESULT = ctypes.c_int32


class GUID(ctypes.Structure):
    _fields_ = [("Data1", ctypes.c_uint32), ("Data2", ctypes.c_uint16), ("Data3", ctypes.c_uint16),
                ("Data4", ctypes.c_uint8 * 8)]


get = library.DllGetClassObject
get.restype = HRESULT
get.argtypes = [ctypes.POINTER(GUID), ctypes.POINTER(GUID), ctypes.POINTER(ctypes.c_void_p)]
clsid = GUID(0xF08A843A, 0x03C8, 0x499A, (ctypes.c_uint8 * 8)(0x8D, 0xD0, 0x0E, 0x84, 0xF0, 0xFB, 0xA8, 0x1C))
iid = GUID(0x00000001, 0, 0, (ctypes.c_uint8 * 8)(0xC0, 0, 0, 0, 0, 0, 0, 0x46))
out = ctypes.c_void_p(0x1234)
result = get(ctypes.byref(clsid), ctypes.byref(iid), ctypes.byref(out))
assert result & 0xFFFFFFFF == 0x80040111, hex(result & 0xFFFFFFFF)
assert out.value is None, out.value

for name in ("DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer", "DllRegisterServer",
             "DllUnregisterServer"):
    function = getattr(library, name)
    function.restype = HRESULT
    function.argtypes = []
    assert function() == 0, name
print("ok")
