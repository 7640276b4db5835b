<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library>
 <name>test</name>
 <interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>
 <implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>
 <methods>
  <method><description>Answers its value.</description>
   <methodCall><methodName>test.echo</methodName><params><param><value><scalar/></value></param></params></methodCall>
   <methodResponse><params><param><value><scalar/></value></param></params></methodResponse></method>
  <method><description>Answers the sum of its ints.</description>
   <methodCall><methodName>test.add</methodName><params><param><value><array><data><value><int>1</int></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse></method>
  <method><description>Answers its text and number.</description>
   <methodCall><methodName>test.pair</methodName><params><param><value><struct>
    <member><name>text</name><value><string>x</string></value></member>
    <member><name>number</name><value><int>0</int></value></member>
   </struct></value></param></params></methodCall>
   <methodResponse><params><param><value><struct>
    <member><name>text</name><value><string>x</string></value></member>
    <member><name>number</name><value><int>0</int></value></member>
   </struct></value></param></params></methodResponse></method>
  <method><description>Waits that many milliseconds.</description>
   <methodCall><methodName>test.sleep</methodName><params><param><value><int>0</int></value></param></params></methodCall>
   <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse></method>
  <method><description>Always fails with its own fault.</description>
   <methodCall><methodName>test.fail</methodName><params><param><value><string>x</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>x</string></value></param></params></methodResponse></method>
  <method><description>Fails without a fault.</description>
   <methodCall><methodName>test.nofault</methodName></methodCall>
   <methodResponse><params><param><value><string>x</string></value></param></params></methodResponse></method>
  <method><description>Answers the size of its bytes.</description>
   <methodCall><methodName>test.bytes</methodName><params><param><value><base64></base64></value></param></params></methodCall>
   <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse></method>
  <method><description>Answers its doubles.</description>
   <methodCall><methodName>test.doubles</methodName><params><param><value><array><data><value><double>0</double></value></data></array></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><double>0</double></value></data></array></value></param></params></methodResponse></method>
 </methods>
 <methodFaultResponses><methodResponse><fault><value><struct>
  <member><name>faultCode</name><value><int>7</int></value></member>
  <member><name>faultString</name><value><string>failed on purpose</string></value></member>
 </struct></value></fault></methodResponse></methodFaultResponses>
</XML-RPC_Library>
