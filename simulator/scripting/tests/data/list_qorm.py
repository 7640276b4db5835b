# Asks a scripting server for its qorm methods and the library's
# specification; prints the method count and the specification's method count,
# then the faults of a call without an active model and of a model name of
# 60 MB (refused as the call is read: the method allows 4096 characters).
import sys
import xml.etree.ElementTree as ET
import xmlrpc.client

proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])
names = [n for n in proxy.system.listMethods() if n.startswith("qorm.")]
specification = proxy.system.librarySpecification("qorm")
root = ET.fromstring(specification.encode("utf-8"))
methods = root.findall("./methods/method")
print(len(names), len(methods), root.findtext("name"))
try:
    proxy.qorm.util.getMemoryUsage()
    print("no fault")
except xmlrpc.client.Fault as fault:
    print(fault.faultCode, fault.faultString)
try:
    proxy.qorm.openModel({"name": "/nowhere/" + "n" * (60000000 - 9), "newinstance": False})
    print("no fault")
except xmlrpc.client.Fault as fault:
    print(fault.faultCode, fault.faultString)
