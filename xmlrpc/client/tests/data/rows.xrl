<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library>
 <name>rows</name>
 <interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>
 <implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>
 <methods>
  <method><description>Answers rows, each with a name and its words.</description>
   <methodCall><methodName>rows.list</methodName><params><param><value><int>0</int></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><struct>
    <member><name>name</name><value><string>x</string></value></member>
    <member><name>words</name><value><array><data><value><string>x</string></value></data></array></value></member>
   </struct></value></data></array></value></param></params></methodResponse></method>
 </methods>
 <methodFaultResponses><methodResponse><fault><value><struct>
  <member><name>faultCode</name><value><int>0</int></value></member>
  <member><name>faultString</name><value><string>x</string></value></member>
 </struct></value></fault></methodResponse></methodFaultResponses>
</XML-RPC_Library>
