"""A host of Python's own reads a model's frequency-response records in place
through the library's exports, as the host does to linearise a model: after
a text experiment was loaded, after the frequency response dialog ran
without anybody to answer it, and after the experiment went through the XML
form (which Python's XML parser reads as well)."""
import ctypes
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from host_environment import private_folders  # noqa: E402

library_path = sys.argv[1]
folder = private_folders("veltra-frequency-responses-")
library = ctypes.CDLL(library_path)


class LinearizationInfo(ctypes.Structure):
    _fields_ = [("tableIndex", ctypes.c_int), ("modelIndex", ctypes.c_int), ("reservedA", ctypes.c_int),
                ("plotManagerIndex", ctypes.c_int), ("reservedB", ctypes.c_int),
                ("numberOfInputs", ctypes.c_int), ("numberOfOutputs", ctypes.c_int),
                ("inputNames", ctypes.POINTER(ctypes.c_wchar_p)), ("outputNames", ctypes.POINTER(ctypes.c_wchar_p)),
                ("numeric", ctypes.c_int), ("absoluteTolerance", ctypes.c_double),
                ("relativeTolerance", ctypes.c_double), ("linearSystemTolerance", ctypes.c_double),
                ("atStartOfSimulation", ctypes.c_int), ("useAbsTolIfNecessary", ctypes.c_int),
                ("outputAsLinearSystem", ctypes.c_int), ("autoFrequencyRange", ctypes.c_int),
                ("frequencyInHz", ctypes.c_int), ("freqRangeMin", ctypes.c_double),
                ("freqRangeMax", ctypes.c_double), ("closedLoop", ctypes.c_int)]


# The documented offsets.
for field, offset in (("numberOfOutputs", 24), ("inputNames", 32), ("outputNames", 40), ("numeric", 48),
                      ("absoluteTolerance", 56), ("linearSystemTolerance", 72), ("atStartOfSimulation", 80),
                      ("frequencyInHz", 96), ("freqRangeMin", 104), ("freqRangeMax", 112), ("closedLoop", 120)):
    assert getattr(LinearizationInfo, field).offset == offset, field

library.CreateModel.restype = ctypes.c_int
library.CreateModel.argtypes = [ctypes.c_wchar_p]
library.LoadExperiment.restype = ctypes.c_int
library.LoadExperiment.argtypes = [ctypes.c_int, ctypes.c_wchar_p]
library.WriteExperiment.restype = ctypes.c_int
library.WriteExperiment.argtypes = [ctypes.c_int, ctypes.c_wchar_p]
library.FrequencyResponsePlotDialog.restype = ctypes.c_int
library.FrequencyResponsePlotDialog.argtypes = [ctypes.c_int]
library.ClearModel.argtypes = [ctypes.c_int]
library.SetSimulatorAndPlotManager.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int]


def new_model(name):
    """A model that knows its index (no simulator, no plots)."""
    index = library.CreateModel(name)
    assert index >= 0, index
    library.SetSimulatorAndPlotManager(index, -1, -1)
    return index

nth = library.GetNthLinearizationInfoWithModel
nth.restype = ctypes.POINTER(LinearizationInfo)
nth.argtypes = [ctypes.c_int, ctypes.c_int]
by_slot = library.GetLinearizationInfo
by_slot.restype = ctypes.POINTER(LinearizationInfo)
by_slot.argtypes = [ctypes.c_int]

experiment = os.path.join(folder, "plant.exp")
with open(experiment, "wb") as out:
    out.write(b"[Frequency Responses]\r\n1\r\n"
              b"Input\t\"Plant\\u\"\r\nOutput\t\"Plant\\y\"\r\nOutput\t\"Plant\\e\"\r\n"
              b"Numeric\t1\r\nAbsoluteTolerance\t1e-08\r\nRelativeTolerance\t0.0001\r\n"
              b"LinearSystemTolerance\t0\r\nSimulateToTime\t1\r\nUseAbsTolIfNecessary\t1\r\n"
              b"OutputAsLinearSystem\t0\r\nAutoFrequencyRange\t0\r\nFrequencyInHz\t1\r\n"
              b"FreqRangeMin\t0.01\r\nFreqRangeMax\t500\r\nEndFrequencyResponseInfo\r\n")

model = new_model("plant")
assert library.LoadExperiment(model, experiment) == 1


def check(record, model_index):
    assert record, "no record"
    r = record.contents
    assert r.modelIndex == model_index, r.modelIndex
    assert (r.numberOfInputs, r.numberOfOutputs) == (1, 2)
    assert r.inputNames[0] == "Plant\\u", r.inputNames[0]
    assert [r.outputNames[i] for i in range(2)] == ["Plant\\y", "Plant\\e"]
    assert r.numeric == 1
    assert abs(r.absoluteTolerance - 1e-8) < 1e-20 and abs(r.relativeTolerance - 1e-4) < 1e-16
    assert r.linearSystemTolerance == 0.0
    assert r.atStartOfSimulation == 0, "SimulateToTime 1 is not at the start"
    assert (r.useAbsTolIfNecessary, r.outputAsLinearSystem, r.autoFrequencyRange, r.frequencyInHz) == (1, 0, 0, 1)
    assert abs(r.freqRangeMin - 0.01) < 1e-15 and r.freqRangeMax == 500.0
    assert r.closedLoop == 0
    return r


record = check(nth(0, model), model)
same = by_slot(record.tableIndex)
assert ctypes.addressof(same.contents) == ctypes.addressof(record)
assert not nth(1, model), "one record only"
assert not nth(0, -1) and not by_slot(-1)

# Nobody answers the dialog: the records stay as they were.
library.FrequencyResponsePlotDialog(model)
check(nth(0, model), model)

# The XML form: Python reads the element, and a second model reads it back.
saved = os.path.join(folder, "plant.vmx")
assert library.WriteExperiment(model, saved) == 1
responses = [e for e in ElementTree.parse(saved).getroot().iter("FrequencyResponse")]
assert len(responses) == 1, len(responses)
element = responses[0]
assert [e.text for e in element.findall("Output")] == ["Plant\\y", "Plant\\e"]
assert element.findtext("AtStartOfSimulation") == "false" and element.findtext("ClosedLoop") == "false"
assert float(element.findtext("FreqRangeMax")) == 500.0
second = new_model("second")
assert library.LoadExperiment(second, saved) == 1
check(nth(0, second), second)
assert nth(0, model), "the first model keeps its own"

library.ClearModel(second)
assert not nth(0, second), "a cleared model's records go"
library.ClearModel(model)
shutil.rmtree(folder, ignore_errors=True)
print("ok")
