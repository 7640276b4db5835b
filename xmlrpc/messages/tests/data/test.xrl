<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="library.xsl"?>
<TestLibrary xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <schemeVersion><major>1</major><minor>0</minor><revision>0</revision></schemeVersion>
  <name>test</name>
  <description><![CDATA[A <b>test</b> library]]></description>
  <interfaceVersion><major>1</major><minor>2</minor><revision>3</revision></interfaceVersion>
  <implementationVersion><major>4</major><minor>5</minor><revision>6</revision><patch>7</patch></implementationVersion>
  <Methods>
    <!-- a struct in, a struct out -->
    <method>
      <description>Sets a point.</description>
      <methodCall maxStringLength="8">
        <methodName>test.setPoint</methodName>
        <params><param><value><struct>
          <member><name>name</name><value><string>p</string></value><description>the name</description></member>
          <member><name>x</name><value><double>0.0</double></value></member>
          <member><name>tags</name><value><array><data><value><string>t</string></value></data></array></value></member>
        </struct></value></param></params>
      </methodCall>
      <methodResponse>
        <params><param><value><struct>
          <member><name>ok</name><value><boolean>1</boolean></value></member>
        </struct></value></param></params>
      </methodResponse>
    </method>
    <method>
      <methodCall>
        <methodName>test.sum</methodName>
        <params><param><value><array><data><value><double>1</double></value></data></array></value></param></params>
      </methodCall>
      <methodResponse><params><param><value><double>0</double></value></param></params></methodResponse>
    </method>
    <method>
      <methodCall>
        <methodName>test.echo</methodName>
        <params><param><value><scalar/></value></param></params>
      </methodCall>
      <methodResponse><params><param><value><scalar/></value></param></params></methodResponse>
    </method>
    <method>
      <description></description>
      <methodCall><methodName>test.ping</methodName></methodCall>
      <methodResponse><params><param><value><string>pong</string></value></param></params></methodResponse>
    </method>
    <method>
      <methodCall>
        <methodName>test.bytes</methodName>
        <params><param><value><base64></base64></value></param></params>
      </methodCall>
      <methodResponse><params><param><value><int>0</int></value></param></params></methodResponse>
    </method>
    <method>
      <methodCall><methodName>test.broken</methodName></methodCall>
    </method>
  </Methods>
  <METHODFAULTRESPONSES>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>3</int></value></member>
      <member><name>faultString</name><value><string>SetActive did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>3</int></value></member>
      <member><name>faultString</name><value><string>duplicate</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultString</name><value><string>order</string></value></member>
      <member><name>faultCode</name><value><int>4</int></value></member>
    </struct></value></fault></methodResponse>
  </METHODFAULTRESPONSES>
</TestLibrary>
