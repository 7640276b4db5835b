<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library>
 <name>types</name>
 <interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>
 <implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>
 <methods>
  <method><description>Answers its double.</description>
   <methodCall><methodName>types.double</methodName><params><param><value><double>0</double></value></param></params></methodCall>
   <methodResponse><params><param><value><double>0</double></value></param></params></methodResponse></method>
  <method><description>Answers its doubles.</description>
   <methodCall><methodName>types.doubles</methodName><params><param><value><array><data><value><double>0</double></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><double>0</double></value></data></array></value></param></params></methodResponse></method>
  <method><description>Answers its int.</description>
   <methodCall><methodName>types.int</methodName><params><param><value><int>0</int></value></param></params></methodCall>
   <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse></method>
  <method><description>Answers its ints.</description>
   <methodCall><methodName>types.ints</methodName><params><param><value><array><data><value><int>0</int></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><int>0</int></value></data></array></value></param></params></methodResponse></method>
  <method><description>Answers its boolean.</description>
   <methodCall><methodName>types.boolean</methodName><params><param><value><boolean>0</boolean></value></param></params></methodCall>
   <methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse></method>
  <method><description>Answers its booleans.</description>
   <methodCall><methodName>types.booleans</methodName><params><param><value><array><data><value><boolean>0</boolean></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><boolean>0</boolean></value></data></array></value></param></params></methodResponse></method>
  <method><description>Answers its text.</description>
   <methodCall><methodName>types.string</methodName><params><param><value><string>x</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>x</string></value></param></params></methodResponse></method>
  <method><description>Answers its texts.</description>
   <methodCall><methodName>types.strings</methodName><params><param><value><array><data><value><string>x</string></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><string>x</string></value></data></array></value></param></params></methodResponse></method>
  <method><description>Answers its point.</description>
   <methodCall><methodName>types.point</methodName><params><param><value><struct>
    <member><name>name</name><value><string>p</string></value></member>
    <member><name>x</name><value><double>0</double></value></member>
   </struct></value></param></params></methodCall>
   <methodResponse><params><param><value><struct>
    <member><name>name</name><value><string>p</string></value></member>
    <member><name>x</name><value><double>0</double></value></member>
   </struct></value></param></params></methodResponse></method>
  <method><description>Answers its points.</description>
   <methodCall><methodName>types.points</methodName><params><param><value><array><data><value><struct>
    <member><name>x</name><value><double>0</double></value></member>
    <member><name>y</name><value><double>0</double></value></member>
   </struct></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><struct>
    <member><name>x</name><value><double>0</double></value></member>
    <member><name>y</name><value><double>0</double></value></member>
   </struct></value></data></array></value></param></params></methodResponse></method>
  <method><description>Answers an array without elements.</description>
   <methodCall><methodName>types.emptyArray</methodName></methodCall>
   <methodResponse><params><param><value><array><data></data></array></value></param></params></methodResponse></method>
  <method><description>Answers a struct without members.</description>
   <methodCall><methodName>types.emptyStruct</methodName></methodCall>
   <methodResponse><params><param><value><struct></struct></value></param></params></methodResponse></method>
  <method><description>Answers a date and time.</description>
   <methodCall><methodName>types.when</methodName></methodCall>
   <methodResponse><params><param><value><dateTime.iso8601>20240102T03:04:05</dateTime.iso8601></value></param></params></methodResponse></method>
  <method><description>Fails with its own fault.</description>
   <methodCall><methodName>types.fail</methodName><params><param><value><string>x</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>x</string></value></param></params></methodResponse></method>
 </methods>
 <methodFaultResponses><methodResponse><fault><value><struct>
  <member><name>faultCode</name><value><int>5</int></value></member>
  <member><name>faultString</name><value><string>failed on purpose</string></value></member>
 </struct></value></fault></methodResponse></methodFaultResponses>
</XML-RPC_Library>
