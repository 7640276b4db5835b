<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library>
 <name>echo</name>
 <interfaceVersion><major>2</major><minor>0</minor><revision>0</revision></interfaceVersion>
 <implementationVersion><major>2</major><minor>0</minor><revision>1</revision></implementationVersion>
 <methods>
  <method><description>Answers its text.</description>
   <methodCall><methodName>echo.echo</methodName><params><param><value><string>x</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>x</string></value></param></params></methodResponse></method>
  <method>
   <methodCall><methodName>echo.add</methodName><params><param><value><array><data><value><int>1</int></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse></method>
 </methods>
 <methodFaultResponses><methodResponse><fault><value><struct>
  <member><name>faultCode</name><value><int>1</int></value></member>
  <member><name>faultString</name><value><string>echo failed</string></value></member>
 </struct></value></fault></methodResponse></methodFaultResponses>
</XML-RPC_Library>
