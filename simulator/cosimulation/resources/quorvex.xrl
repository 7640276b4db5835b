<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="protocol.xsl"?>
<XML-RPC_Library xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="xml-rpc_library.xsd">
  <schemeVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></schemeVersion>
  <name>Quorvex</name>
  <interfaceVersion><major>3</major><minor>0</minor><revision>4</revision></interfaceVersion>
  <implementationVersion><major>3</major><minor>0</minor><revision>0</revision><patch>0</patch></implementationVersion>
  <description><![CDATA[<p>Co-simulation of a model: a co-simulation master drives the simulator step by step.</p><p>The normal order of control:</p><ol><li>check the protocol version (quorvex.getVersion);</li><li>initialise the tool for co-simulation (quorvex.initialize);</li><li>load a model (quorvex.load);</li><li>check the model's interface (quorvex.queryInterface), which also returns the shared design parameters to check against the contract;</li><li>set the shared design parameters from the scenario (quorvex.setDesignParameters);</li><li>get the parameters that concern only this tool and check whether the scenario sets them (quorvex.getParameters);</li><li>set them (quorvex.setParameters);</li><li>start the simulator (quorvex.start);</li><li>step until the simulation has reached its time (quorvex.step);</li><li>stop the simulator (quorvex.stop), after which no further simulation is possible;</li><li>terminate the tool when no more simulations follow (quorvex.terminate).</li></ol><p>quorvex.getStatus may be called at any point.</p><p>Commands: getVersion, initialize, load, saveRequired, queryInterface, getDesignParameters, setDesignParameters, getParameters, setParameters, start, step, stop, terminate.</p>]]></description>
  <methods>
    <method>
      <description>The simulator's name, its version and the interface version (major.minor.build.patch).</description>
      <methodCall>
        <methodName>quorvex.getVersion</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>name</name>
              <value><string></string></value>
              <description>The simulator's name.</description>
            </member>
            <member><name>version</name>
              <value><string></string></value>
              <description>The simulator's version.</description>
            </member>
            <member><name>interfaceVersion</name>
              <value><string></string></value>
              <description>The version of this interface.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Prepares the tool for a co-simulation; the other methods are available afterwards.</description>
      <methodCall>
        <methodName>quorvex.initialize</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The tool releases its resources; no communication follows.</description>
      <methodCall>
        <methodName>quorvex.terminate</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Loads the model file named by the property with key name; the model is activated and initialised.</description>
      <methodCall>
        <methodName>quorvex.load</methodName>
        <params><param>
          <value><struct>
            <member><name>properties</name>
              <value><array><data>
                <value><struct>
                  <member><name>key</name>
                    <value><string></string></value>
                    <description>The property's name; name holds the model file's path.</description>
                  </member>
                  <member><name>value</name>
                    <value><string></string></value>
                    <description>The property's value.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The load properties.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Whether the model has changes to save, so that they are not lost before the next load.</description>
      <methodCall>
        <methodName>quorvex.saveRequired</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The model's interface: its shared design parameters, events, inputs and outputs.</description>
      <methodCall>
        <methodName>quorvex.queryInterface</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>sharedDesignParameters</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The shared design parameters.</description>
            </member>
            <member><name>events</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The event's name.</description>
                  </member>
                  <member><name>type</name>
                    <value><int>0</int></value>
                    <description>-1 event down, 0 event, 1 event up.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The events.</description>
            </member>
            <member><name>inputs</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The model's inputs.</description>
            </member>
            <member><name>outputs</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The model's outputs.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Every variable that can be read and logged.</description>
      <methodCall>
        <methodName>quorvex.queryVariables</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>name</name>
                <value><string></string></value>
                <description>The variable's name, its levels joined with dots.</description>
              </member>
              <member><name>size</name>
                <value><array><data>
                  <value><int>0</int></value>
                </data></array></value>
                <description>The dimensions: rows, then columns and depth when needed.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Every parameter.</description>
      <methodCall>
        <methodName>quorvex.queryParameters</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>name</name>
                <value><string></string></value>
                <description>The variable's name, its levels joined with dots.</description>
              </member>
              <member><name>size</name>
                <value><array><data>
                  <value><int>0</int></value>
                </data></array></value>
                <description>The dimensions: rows, then columns and depth when needed.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Each (sub)model with its implementations and the selected one.</description>
      <methodCall>
        <methodName>quorvex.queryImplementations</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>name</name>
                <value><string></string></value>
                <description>The submodel's name.</description>
              </member>
              <member><name>implementations</name>
                <value><array><data>
                  <value><string></string></value>
                </data></array></value>
                <description>Its implementations.</description>
              </member>
              <member><name>implementation</name>
                <value><string></string></value>
                <description>The selected implementation.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Sets parameters that the co-simulation does not share.</description>
      <methodCall>
        <methodName>quorvex.setParameters</methodName>
        <params><param>
          <value><struct>
            <member><name>parameters</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The parameters and their values.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Sets the shared design parameters.</description>
      <methodCall>
        <methodName>quorvex.setDesignParameters</methodName>
        <params><param>
          <value><struct>
            <member><name>designParameters</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The shared design parameters and their values.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Selects the implementations of submodels.</description>
      <methodCall maxStringLength="4096">
        <methodName>quorvex.setImplementations</methodName>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>name</name>
                <value><string></string></value>
                <description>The submodel's name.</description>
              </member>
              <member><name>implementation</name>
                <value><string></string></value>
                <description>The implementation to select.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The values of the parameters named (all when none are named).</description>
      <methodCall>
        <methodName>quorvex.getParameters</methodName>
        <params><param>
          <value><array><data>
            <value><string></string></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>parameters</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The parameters and their values.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The values of the shared design parameters named (all when none are named).</description>
      <methodCall>
        <methodName>quorvex.getDesignParameters</methodName>
        <params><param>
          <value><array><data>
            <value><string></string></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>designParameters</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The shared design parameters and their values.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The values of the variables named (all when none are named).</description>
      <methodCall>
        <methodName>quorvex.getVariables</methodName>
        <params><param>
          <value><array><data>
            <value><string></string></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>variables</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The variables and their values.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Takes one step that does not cross outputTime (singleStep true) or steps until outputTime; outputTime 0 runs on to the finish time. The answer gives the time reached, the result (0 further steps can follow, 1 the simulation is finished, 2 an event occurred, 3 a stop request stopped the run), the outputs and the events that made the step return early.</description>
      <methodCall>
        <methodName>quorvex.step</methodName>
        <params><param>
          <value><struct>
            <member><name>singleStep</name>
              <value><boolean>0</boolean></value>
              <description>Take a single step.</description>
            </member>
            <member><name>outputTime</name>
              <value><double>0.0</double></value>
              <description>The time to step to.</description>
            </member>
            <member><name>inputs</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The values of the model's inputs.</description>
            </member>
            <member><name>events</name>
              <value><array><data>
                <value><string></string></value>
              </data></array></value>
              <description>The events that cause this step.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>time</name>
              <value><double>0.0</double></value>
              <description>The time reached.</description>
            </member>
            <member><name>result</name>
              <value><int>0</int></value>
              <description>0 succeeded, 1 finished, 2 an event occurred.</description>
            </member>
            <member><name>outputs</name>
              <value><array><data>
                <value><struct>
                  <member><name>name</name>
                    <value><string></string></value>
                    <description>The variable's name, its levels joined with dots.</description>
                  </member>
                  <member><name>size</name>
                    <value><array><data>
                      <value><int>0</int></value>
                    </data></array></value>
                    <description>The dimensions: rows, then columns and depth when needed.</description>
                  </member>
                  <member><name>value</name>
                    <value><array><data>
                      <value><double>0.0</double></value>
                    </data></array></value>
                    <description>The values of all elements, row by row.</description>
                  </member>
                </struct></value>
              </data></array></value>
              <description>The model's outputs.</description>
            </member>
            <member><name>events</name>
              <value><array><data>
                <value><string></string></value>
              </data></array></value>
              <description>The events that occurred.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The state: 0 not initialised, 1 initialised, 2 step taken and not finished, 3 finished, 4 loaded.</description>
      <methodCall>
        <methodName>quorvex.getStatus</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><struct>
            <member><name>status</name>
              <value><int>0</int></value>
              <description>The state.</description>
            </member>
          </struct></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Starts the simulator; steps can be taken afterwards.</description>
      <methodCall>
        <methodName>quorvex.start</methodName>
        <params><param>
          <value><struct>
            <member><name>startTime</name>
              <value><double>0.0</double></value>
              <description>The start time.</description>
            </member>
            <member><name>finishTime</name>
              <value><double>0.0</double></value>
              <description>The finish time.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Stops the simulator; no steps can be taken afterwards and the model cannot be started again.</description>
      <methodCall>
        <methodName>quorvex.stop</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>No steps until resumed; the run may still be stopped.</description>
      <methodCall>
        <methodName>quorvex.suspend</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Resumes a suspended run; nothing happens when the run is not suspended.</description>
      <methodCall>
        <methodName>quorvex.resume</methodName>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>Changes settings; keys are hierarchical paths, values texts.</description>
      <methodCall>
        <methodName>quorvex.setSettings</methodName>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>key</name>
                <value><string></string></value>
                <description>The setting's key.</description>
              </member>
              <member><name>value</name>
                <value><string></string></value>
                <description>The new value.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The settings of the keys named (all when none are named).</description>
      <methodCall>
        <methodName>quorvex.querySettings</methodName>
        <params><param>
          <value><array><data>
            <value><string></string></value>
          </data></array></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><array><data>
            <value><struct>
              <member><name>key</name>
                <value><string></string></value>
                <description>The setting's key.</description>
              </member>
              <member><name>value</name>
                <value><string></string></value>
                <description>Its value.</description>
              </member>
              <member><name>type</name>
                <value><string></string></value>
                <description>Its type: string, boolean or double.</description>
              </member>
              <member><name>enumerations</name>
                <value><array><data>
                  <value><string></string></value>
                </data></array></value>
                <description>The values it can take.</description>
              </member>
              <member><name>properties</name>
                <value><array><data>
                  <value><struct>
                    <member><name>key</name>
                      <value><string></string></value>
                      <description>The property's name.</description>
                    </member>
                    <member><name>value</name>
                      <value><string></string></value>
                      <description>Its value.</description>
                    </member>
                  </struct></value>
                </data></array></value>
                <description>Its properties, such as lowerbound.</description>
              </member>
              <member><name>description</name>
                <value><string></string></value>
                <description>What it means.</description>
              </member>
            </struct></value>
          </data></array></value>
        </param></params>
      </methodResponse>
    </method>
    <method>
      <description>The variables stored during the run and written to the file after it; overwrite allows replacing an existing file.</description>
      <methodCall maxStringLength="4096">
        <methodName>quorvex.setLogVariables</methodName>
        <params><param>
          <value><struct>
            <member><name>filePath</name>
              <value><string></string></value>
              <description>The CSV file.</description>
            </member>
            <member><name>variables</name>
              <value><array><data>
                <value><string></string></value>
              </data></array></value>
              <description>The variables' names.</description>
            </member>
            <member><name>overwrite</name>
              <value><boolean>0</boolean></value>
              <description>Replace an existing file.</description>
            </member>
          </struct></value>
        </param></params>
      </methodCall>
      <methodResponse>
        <params><param>
          <value><boolean>0</boolean></value>
        </param></params>
      </methodResponse>
    </method>
  </methods>
  <methodFaultResponses>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>1</int></value></member>
      <member><name>faultString</name><value><string>Load did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>2</int></value></member>
      <member><name>faultString</name><value><string>Unload did not succeed</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>3</int></value></member>
      <member><name>faultString</name><value><string>SetActive did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>4</int></value></member>
      <member><name>faultString</name><value><string>Initialize did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>5</int></value></member>
      <member><name>faultString</name><value><string>Terminate did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>6</int></value></member>
      <member><name>faultString</name><value><string>SetParameters did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>7</int></value></member>
      <member><name>faultString</name><value><string>Break did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>8</int></value></member>
      <member><name>faultString</name><value><string>ShowData did not succeed.</string></value></member>
    </struct></value></fault></methodResponse>
  </methodFaultResponses>
</XML-RPC_Library>
