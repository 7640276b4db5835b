// The built-in language text: the system's English texts in the language
// file format. This is the one place where texts are added; keep each entry
// on a line of its own, grouped by the part of the system that shows it.
// Texts are XML: write '&', '<', '>' and '"' as entities; "\n" and "\t" stay
// as two characters and become a line feed and a tab where a look-up asks
// for it.
#include "foundation/LanguageToggle.h"

namespace {

const char kBuiltinLanguageText[] = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
 <Language name="English" code="EN">
  <Comment>Built-in English texts</Comment>

  <!-- Folders and the clipboard -->
  <Message name="SelectFolder">Select a Folder</Message>
  <Message name="BrowseForFolder">Veltra Browse For Folder</Message>
  <Message name="CannotOpenClipboard">Cannot open the Clipboard</Message>
  <Message name="CannotEmptyClipboard">Cannot empty the Clipboard</Message>
  <Message name="CannotSetClipboardData">Cannot put the text on the Clipboard</Message>
  <Message name="IDS_VELTRA_WARNING_STRING">Veltra Warning</Message>

  <!-- Checks of instruction operands and results -->
  <Message name="UseOfUnInitializedVariable">Use of uninitialized variable</Message>
  <Message name="BadCalculationResultInInstruction">bad calculation result in &quot;%s&quot; instruction</Message>
  <Message name="BadCalculationResult">bad calculation result</Message>

  <!-- Control instructions -->
  <Message name="StopSimulationReachedIn">Stop Simulation Reached in &quot;%s&quot;</Message>
  <Message name="StopSimulationReached">Stop Simulation Reached</Message>
  <Message name="WarningIn">Warning in &quot;%s&quot;</Message>
  <Message name="Warning">Warning</Message>

  <!-- Scalar arithmetic and functions -->
  <Message name="BadArgumentForFunctionInInstruction">bad argument for %s function in %s instruction</Message>
  <Message name="BadArgumentForInstruction">bad argument for %s instruction</Message>
  <Message name="DivisionByZero">division by zero</Message>
  <Message name="DivisionByZeroInInstruction">Division by zero in %s instruction</Message>
  <Message name="BadArgumentForModuloSecondArgumentZero">bad argument for modulo instruction, second argument is zero.</Message>

  <!-- Matrix instructions -->
  <Message name="ArrayOutOfBounds">Array index out of bounds. index is %d, and should be between %d and %d</Message>
  <Message name="MatrixNotGoodInInstruction">Matrices not good in %s instruction</Message>
  <Message name="MatrixNotSkewMatrix">Matrix is not a skew matrix in invskew instruction.</Message>
  <Message name="MatrixNotSkewDiagZero">Matrix is not a skew matrix in invskew instruction: Diagonal should be zero.</Message>
  <Message name="MatrixCalcErrorInInstruction">Matrix calculation error in %s instruction</Message>

  <!-- Tables and data files -->
  <Message name="ErrorReadingDataFile">Error reading datafile: %s</Message>
  <Message name="NoName">No Name</Message>

  <!-- Model libraries -->
  <Message name="DLLInitError">DLL &quot;%s&quot; could not be found, or could not be initialized.</Message>
  <Message name="FunctionNotFoundInDLL">Function &quot;%s&quot; could not be found in DLL</Message>
  <Message name="ErrorOccurredInDLL">Error occurred in DLL-Function &quot;%s&quot;.</Message>

  <!-- MATLAB instructions -->
  <Message name="CannotConnectToMatlab">Cannot connect to Matlab</Message>
  <Message name="ErrorSendingValueToMatlab">Error sending value to Matlab for variable &quot;%s&quot;</Message>
  <Message name="ErrorGettingValueFromMatlab">Error getting value from Matlab for variable &quot;%s&quot;</Message>
  <Message name="ErrorExecutingMatlabCommand">Error excuting Matlab command</Message>

  <!-- Events -->
  <Message name="FrequencyEventLargerZero">Frequency Event should have a value larger than zero</Message>
  <Message name="FrequencyEventOffsetLargerZero">Offset in Frequency Event should have a value larger than zero</Message>

  <!-- Integration methods -->
  <Message name="FinishTimeLargerThanStartTimeIntMethod">Initialization Error: Finish time should be larger than start time</Message>
  <Message name="ImplicitModelExplicitIntMethodWarning">The model is implicit, simulation with an explicit integration method is not possible</Message>
  <Message name="IntMethodErrorFinishTimeLargerThanTime">Integration method error: finish time must be larger than time</Message>
  <Message name="BackWardEulerAlgAndConstraints">The Backward Euler method cannot handle algebraic loops or constraints</Message>
  <Message name="BDF500StepsMessage">About 500 steps are taken: BDF Method is not making good progress...</Message>
  <Message name="BDFProgressQuestion">BDF Method is not making good progress, Continue integration?</Message>

  <!-- Option pages: the texts of their templates, except these -->
  <Message name="NumberLibraryPathsNotEqualToNames">The number of Library Paths is not equal to the number of Names</Message>
  <WindowContext name="IDD_GRAPH_EDITOR_PAGE">
   <ID name="IDC_EMPHASIZE_GROUP">Syntax Highlighting Threshold</ID>
  </WindowContext>
  <WindowContext name="IDD_PATHS_PROPS_PROP_PAGE">
   <ID name="IDD_PATHS_PROPS_PROP_PAGE">Folders</ID>
   <ID name="IDC_LIBRARY_PATHS_BUTTON">Library Folders</ID>
   <ID name="IDC_CCODE_PATHS_BUTTON">C-Code Folders</ID>
   <ID name="IDC_MATLAB_CODE_PATHS_BUTTON">Matlab-Code Folders</ID>
   <ID name="IDC_MODEL_TEMPLATE_PATHS_BUTTON">Model Template Folders</ID>
  </WindowContext>
  <WindowContext name="IDD_PATHS_DIALOG">
   <ID name="IDD_PATHS_DIALOG">Folders</ID>
   <ID name="IDC_BROWSE_BUTTON">Browse</ID>
   <ID name="IDC_EDIT_NAME_BUTTON">Edit Label</ID>
  </WindowContext>

  <!-- Integration-method pages: the texts of their templates, except these -->
  <WindowContext name="IDD_MEBDFI_METHOD_PAGE">
   <ID name="IDC_ABSOLUTE_STATIC">Absolute :</ID>
  </WindowContext>
 </Language>
</Languages>
)XML";

}  // namespace

const char* BuiltinLanguageText() { return kBuiltinLanguageText; }
