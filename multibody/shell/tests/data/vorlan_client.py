# Calls the editor's vorlan methods on a server at the port given: prints the
# getVersion struct, then the faults of openModel and saveModel, one line each.
import sys
import xmlrpc.client

proxy = xmlrpc.client.ServerProxy("http://127.0.0.1:%s/RPC2" % sys.argv[1])
version = proxy.vorlan.getVersion()
print(version["name"], version["version"], version["interfaceVersion"], len(version))
calls = [
    lambda: proxy.vorlan.openModel({"name": "/models/Robot.gyx", "newinstance": True}),
    lambda: proxy.vorlan.saveModel({"name": ""}),
]
for call in calls:
    try:
        call()
        print("no fault")
    except xmlrpc.client.Fault as fault:
        print(fault.faultCode, fault.faultString)
