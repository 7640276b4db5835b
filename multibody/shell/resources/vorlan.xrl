<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="protocol.xsl"?>
<XML-RPC_Library xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="xml-rpc_library.xsd">
  <schemeVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></schemeVersion>
  <name>vorlan</name>
  <interfaceVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></interfaceVersion>
  <implementationVersion><major>1</major><minor>1</minor><revision>0</revision><patch>0</patch></implementationVersion>
  <description></description>
  <methods>
    <method>
      <description>Gets the name and version Gyrant in the form: name / majorVersion.MinorVersion.revision.patch</description>
      <methodCall>
        <methodName>vorlan.getVersion</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>name</name>
              <value><string>Gyrant</string></value>
              <description>The name of the program</description>
            </member>
            <member><name>version</name>
              <value><string>4.5.3.3000</string></value>
              <description>The version of the tool: major.minor.build.patch</description>
            </member>
            <member><name>interfaceVersion</name>
              <value><string>1.0.0.0</string></value>
              <description>The interface version : major.minor.build.patch</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Opens a model file from its path. The model is activated and initialized after loading. The integer returned is an identifier of the model. It can be used to select the active model.</description>
      <methodCall>
        <methodName>vorlan.openModel</methodName>
        <params><param>
          <value><struct>
            <member><name>name</name>
              <value><string>C:\My Models\Robot.gyx</string></value>
              <description>name of the file or project to load. This loaded model is also made active</description>
            </member>
            <member><name>newinstance</name>
              <value><boolean>1</boolean></value>
              <description>true = open a new model instance, false = close current model and open new model</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>identifier</name>
              <value><int>1</int></value>
              <description>The identifier of the model. It can be used to select the active model</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Save the active model to the given path. If the name is empty, the current name is used.</description>
      <methodCall>
        <methodName>vorlan.saveModel</methodName>
        <params><param>
          <value><struct>
            <member><name>name</name>
              <value><string>C:\My Models\Robot.gyx</string></value>
              <description>name of the file to save</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>1</boolean></value>
        </param></params>
      </methodResponse>
    </method>
  </methods>
  <methodFaultResponses>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>1</int></value></member>
      <member><name>faultString</name><value><string>General Error.</string></value></member>
    </struct></value></fault></methodResponse>
  </methodFaultResponses>
</XML-RPC_Library>
