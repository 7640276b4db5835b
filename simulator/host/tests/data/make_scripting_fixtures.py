#!/usr/bin/env python3
"""Writes the fixtures of the scripting tests from the host protocol's texts:
the five methodCall texts a model sends its host, and the methodResponse of
a run that has not run (result 1, no statistics but zero counts) holding the
kept texts "w1", "a<b" and the error "x]]>y". Run it in this folder; the
files are written as UTF-8 without a line end at the end."""

T = "\t"


def tabs(n):
    return T * n


calls = {
    "SetScriptMode_1_0.xml": (
        "<methodCall><methodName>qorm.SetScriptMode</methodName> <params>  <param>   <value>\n"
        "    <struct>\n     <member>\n      <name>set</name>\n      <value><boolean>1</boolean></value>\n"
        "     </member>\n     <member>\n      <name>setUI</name>\n      <value><boolean>0</boolean></value>\n"
        "     </member>\n    </struct>\n   </value>\n  </param> </params></methodCall>"),
    "GetScriptMode.xml": "<methodCall><methodName>qorm.GetScriptMode</methodName>  <params>  </params></methodCall>",
    "StartSimulation.xml": "<methodCall>  <methodName>qorm.StartSimulation</methodName>  <params>  </params></methodCall>",
    "IsSimulating.xml": "<methodCall>  <methodName>qorm.IsSimulating</methodName>  <params>  </params></methodCall>",
    "StopSimulation.xml": "<methodCall>  <methodName>qorm.StopSimulation</methodName>  <params>  </params></methodCall>",
}
for name, text in calls.items():
    with open("host_requests/" + name, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def pair(key, value):
    return ("<value>" + tabs(10) + "<struct>" + tabs(11) + "<member>" + tabs(12) + "<name>key</name>" + tabs(12) +
            "<value>" + tabs(13) + "<string>" + key + "</string>" + tabs(12) + "</value>" + tabs(11) + "</member>" +
            "<member>" + tabs(12) + "<name>value</name>" + tabs(12) + "<value>" + tabs(13) + "<string><![CDATA[" +
            value + "]]></string>" + tabs(12) + "</value>" + tabs(11) + "</member>" + tabs(10) + "</struct>" +
            tabs(9) + "</value>")


def kept(cdata):
    return "<value>" + tabs(10) + "<string>" + cdata + "</string>" + tabs(9) + "</value>"


response = ("<methodResponse>" + tabs(2) + "<params>" + tabs(3) + "<param>" + tabs(4) + "<value>" + tabs(5) +
            "<struct>" + tabs(6) + "<member>" + tabs(7) + "<name>result</name>" + tabs(7) + "<value>" + tabs(8) +
            "<int>" + "1" + "</int>" + tabs(7) + "</value>" + tabs(6) + "</member>" + tabs(7) + "<member>" +
            tabs(7) + "<name>info</name>" + tabs(7) + "<value>" + tabs(8) + "<array><data>" +
            pair("Total simulation time", "0") + pair("Number of Model Calculations", "0") +
            pair("Number of Output Points", "0") +
            "</data></array>" + tabs(8) + "</value>" + tabs(6) + "</member>" +
            "<member>" + tabs(7) + "<name>warnings</name>" + tabs(7) + "<value>" + tabs(8) + "<array><data>" +
            kept("<![CDATA[w1]]>") + kept("<![CDATA[a<b]]>") +
            "</data></array>" + tabs(7) + "</value>" + tabs(6) + "</member>" +
            "<member>" + tabs(7) + "<name>errors</name>" + tabs(7) + "<value>" + tabs(8) + "<array><data>" +
            kept("<![CDATA[x]]]]><![CDATA[>y]]>") +
            "</data></array>" + tabs(7) + "</value>" + tabs(6) + "</member>" +
            "</struct>" + tabs(4) + "</value>" + tabs(3) + "</param>" + tabs(2) + "</params>" + tabs(1) +
            "</methodResponse>")
with open("run_response_idle.xml", "w", encoding="utf-8", newline="") as f:
    f.write(response)
