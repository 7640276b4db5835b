# Asks a scripting server for its qorm methods and the library's
# specification; prints the method count and the specification's method count.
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
