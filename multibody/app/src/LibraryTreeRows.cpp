// The library's 93 rows in display order, and the captions made from them.
#include "multibody/LibraryTreeView.h"

namespace {

// Picture keys (the normal picture's resource number).
constexpr int kLibFolder = 180;
// These four belong to the top rows of the tree. Inner groups use kLibFolder unless they have a
// picture of their own, as Rotation has 211 and Powerport 230.
constexpr int kLibBodies = 174;
constexpr int kLibJoints = 209;
constexpr int kLibActuators = 172;
constexpr int kLibSensors = 159;

using Row = CLibraryTreeView::Row;

// Key texts with their English words.
#define LIB_KEY(key, english) {L##key, L##english}
// Fills a caption part that a row does not use. CaptionOf turns the null key into empty text.
const CLibraryTreeView::CaptionKey kNoKey = {nullptr, nullptr};
// Each pair is a language-table key and the English text used when the table has no such key.
// LIB_KEY puts the L before both literals, so they are written without it. The key must match the
// table's spelling exactly, otherwise the caption stays English in every language.
const CLibraryTreeView::CaptionKey kBodies = LIB_KEY("IDS_BODIES_STRING", "Bodies");
const CLibraryTreeView::CaptionKey kBody = LIB_KEY("IDS_BODY_STRING", "Body");
const CLibraryTreeView::CaptionKey kJoints = LIB_KEY("IDS_JOINTS_STRING", "Joints");
// Reads the same as kRotation in English but has a key of its own, so the two can be translated
// differently. This one names the group under Joints; kRotation serves the leaves and the groups
// under Sensors and Actuators. Do not merge them.
const CLibraryTreeView::CaptionKey kPureRotation = LIB_KEY("IDS_PURE_ROTATION_STRING", "Rotation");
const CLibraryTreeView::CaptionKey kNonActuated = LIB_KEY("IDS_NON_ACTUATED_STRING", "Non-Actuated");
const CLibraryTreeView::CaptionKey kActuated = LIB_KEY("IDS_ACTUATED_STRING", "Actuated");
const CLibraryTreeView::CaptionKey kRotation = LIB_KEY("IDS_ROTATION_STRING", "Rotation");
const CLibraryTreeView::CaptionKey kHinge = LIB_KEY("IDS_HINGE_STRING", "Hinge");
// Stands apart from kTranslation for the same reason, again for the group under Joints.
const CLibraryTreeView::CaptionKey kPureTranslation = LIB_KEY("IDS_PURE_TRANSLATION_STRING", "Translation");
const CLibraryTreeView::CaptionKey kTranslation = LIB_KEY("IDS_TRANSLATION_STRING", "Translation");
const CLibraryTreeView::CaptionKey kWeld = LIB_KEY("IDS_WELD_JOINT_STRING", "Weld Joint");
const CLibraryTreeView::CaptionKey kFreeMoving = LIB_KEY("IDS_FREE_MOVING_JOINT_STRING", "Free Moving (6-DOF)");
const CLibraryTreeView::CaptionKey kSensors = LIB_KEY("IDS_SENSORS_STRING", "Sensors");
const CLibraryTreeView::CaptionKey kPosition = LIB_KEY("IDS_POSITION_STRING", "Position");
// Used alone for its own group and as the second half of "Position/Orientation", so a translation
// has to read well in both.
const CLibraryTreeView::CaptionKey kOrientation = LIB_KEY("IDS_ORIENTATION_STRING", "Orientation");
const CLibraryTreeView::CaptionKey kVelocity = LIB_KEY("IDS_VELOCITY_STRING", "Velocity");
// Also the first half of the six-element velocity row, "Omega & Velocity (6x1)".
const CLibraryTreeView::CaptionKey kOmega = LIB_KEY("IDS_OMEGA_STRING", "Omega");
const CLibraryTreeView::CaptionKey kAcceleration = LIB_KEY("IDS_ACCELERATION_STRING", "Acceleration");
const CLibraryTreeView::CaptionKey kRotationalAcceleration =
    LIB_KEY("IDS_ROTATIONAL_ACCELERATION_STRING", "Rotational Acceleration");
// This key does not end in _STRING like the others.
const CLibraryTreeView::CaptionKey kJacobian = LIB_KEY("IDS_JACOBIAN_MATRIX", "Jacobian-Matrix");
const CLibraryTreeView::CaptionKey kActuators = LIB_KEY("IDS_ACTUATORS_STRING", "Actuators");
const CLibraryTreeView::CaptionKey kPower = LIB_KEY("IDS_POWER_STRING", "Powerport");
const CLibraryTreeView::CaptionKey kSignal = LIB_KEY("IDS_SIGNAL_STRING", "Signal");
const CLibraryTreeView::CaptionKey kTorque = LIB_KEY("IDS_TORQUE_STRING", "Torque");
const CLibraryTreeView::CaptionKey kForce = LIB_KEY("IDS_FORCE_STRING", "Force");
#undef LIB_KEY

// The template resources, in the order of the leaves.
enum LibraryTemplate {
    // The values count up from here without gaps: kTplRotationX is 2102, kTplWeld 2123 and
    // kTplSignalWrench 2168, which makes 68 templates. A name inserted in the middle shifts all
    // later numbers away from their resources, so a new one belongs at the end or needs the
    // resources renumbered as well.
    kTplBody = 2101,
    kTplRotationX, kTplRotationY, kTplRotationZ,
    kTplHingeX, kTplHingeY, kTplHingeZ,
    // The three ball joints share picture 218 and differ in their caption only by the connection
    // axis.
    kTplBallX, kTplBallY, kTplBallZ,
    // The actuated rotations and hinges all show picture 210, so a picture number does not tell
    // which row it belongs to.
    kTplActRotationX, kTplActRotationY, kTplActRotationZ,
    kTplActHingeX, kTplActHingeY, kTplActHingeZ,
    kTplTranslationX, kTplTranslationY, kTplTranslationZ,
    kTplActTranslationX, kTplActTranslationY, kTplActTranslationZ,
    // These three have no axis variants and hang directly under Joints.
    kTplWeld, kTplFreeMoving, kTplCompliance,
    // In the sensor and actuator groups the X, Y and Z templates are followed by a fourth for the
    // whole (3x1) vector.
    kTplPositionX, kTplPositionY, kTplPositionZ, kTplPositionVector,
    kTplHMatrix, kTplRotationMatrix,
    kTplVelocityX, kTplVelocityY, kTplVelocityZ, kTplVelocityVector,
    kTplOmegaX, kTplOmegaY, kTplOmegaZ, kTplOmegaVector,
    // Angular and linear velocity together, captioned (6x1); its row stands beside the two groups
    // it joins and not inside either.
    kTplTwist,
    kTplAccelerationX, kTplAccelerationY, kTplAccelerationZ, kTplAccelerationVector,
    kTplRotAccelerationX, kTplRotAccelerationY, kTplRotAccelerationZ, kTplRotAccelerationVector,
    kTplAccelerationFull,
    kTplJMatrix,
    // The power and signal halves have the same shape, captions and mostly the same pictures. Only
    // the template number tells "Torque-X" under Powerport, 2151, from "Torque-X" under Signal,
    // 2160.
    kTplPowerTorqueX, kTplPowerTorqueY, kTplPowerTorqueZ, kTplPowerTorque,
    kTplPowerForceX, kTplPowerForceY, kTplPowerForceZ, kTplPowerForce,
    kTplPowerWrench,
    kTplSignalTorqueX, kTplSignalTorqueY, kTplSignalTorqueZ, kTplSignalTorque,
    kTplSignalForceX, kTplSignalForceY, kTplSignalForceZ, kTplSignalForce,
    kTplSignalWrench,
};

// Stands in the template column of a row that only groups others. Templates start at 2101, so -1
// cannot be mistaken for one.
constexpr int kFolderRow = -1;

// The five rows of a torque or force group: X, Y, Z, the (3x1) and its folder.
const std::vector<Row>& LibraryRowsTable() {
    // Built once, at the first call. A row holds its depth, picture, template or kFolderRow, then
    // the four caption parts. Its parent is the nearest row above with a smaller depth:
    // "X-Rotation" at 3 lies under "Non-Actuated" at 2, that under "Rotation" at 1, and that under
    // "Joints" at 0. Order is therefore structure, and a row put in the wrong place lands in
    // another group. The 25 folders and 68 leaves make up the 93 rows.
    static const std::vector<Row> rows = {
        {0, kLibBodies, kFolderRow, kBodies, nullptr, kNoKey, nullptr},
        {1, 176, kTplBody, kBody, nullptr, kNoKey, nullptr},
        {0, kLibJoints, kFolderRow, kJoints, nullptr, kNoKey, nullptr},
        {1, 211, kFolderRow, kPureRotation, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kNonActuated, nullptr, kNoKey, nullptr},
        {3, 211, kTplRotationX, kNoKey, L"X-", kRotation, nullptr},
        {3, 212, kTplRotationY, kNoKey, L"Y-", kRotation, nullptr},
        {3, 213, kTplRotationZ, kNoKey, L"Z-", kRotation, nullptr},
        {3, 225, kTplHingeX, kHinge, L" X-", kRotation, nullptr},
        {3, 226, kTplHingeY, kHinge, L" Y-", kRotation, nullptr},
        {3, 227, kTplHingeZ, kHinge, L" Z-", kRotation, nullptr},
        {3, 218, kTplBallX, kNoKey, L"Balljoint", kNoKey, L" X-Connection"},
        {3, 218, kTplBallY, kNoKey, L"Balljoint", kNoKey, L" Y-Connection"},
        {3, 218, kTplBallZ, kNoKey, L"Balljoint", kNoKey, L" Z-Connection"},
        {2, kLibFolder, kFolderRow, kActuated, nullptr, kNoKey, nullptr},
        {3, 210, kTplActRotationX, kNoKey, L"X-", kRotation, nullptr},
        {3, 210, kTplActRotationY, kNoKey, L"Y-", kRotation, nullptr},
        {3, 210, kTplActRotationZ, kNoKey, L"Z-", kRotation, nullptr},
        {3, 210, kTplActHingeX, kHinge, L" X-", kRotation, nullptr},
        {3, 210, kTplActHingeY, kHinge, L" Y-", kRotation, nullptr},
        {3, 210, kTplActHingeZ, kHinge, L" Z-", kRotation, nullptr},
        {1, 215, kFolderRow, kPureTranslation, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kNonActuated, nullptr, kNoKey, nullptr},
        {3, 215, kTplTranslationX, kNoKey, L"X-", kTranslation, nullptr},
        {3, 216, kTplTranslationY, kNoKey, L"Y-", kTranslation, nullptr},
        {3, 217, kTplTranslationZ, kNoKey, L"Z-", kTranslation, nullptr},
        {2, kLibFolder, kFolderRow, kActuated, nullptr, kNoKey, nullptr},
        {3, 214, kTplActTranslationX, kNoKey, L"X-", kTranslation, nullptr},
        {3, 214, kTplActTranslationY, kNoKey, L"Y-", kTranslation, nullptr},
        {3, 214, kTplActTranslationZ, kNoKey, L"Z-", kTranslation, nullptr},
        {1, 220, kTplWeld, kWeld, nullptr, kNoKey, nullptr},
        {1, 219, kTplFreeMoving, kFreeMoving, nullptr, kNoKey, nullptr},
        {1, 228, kTplCompliance, kNoKey, L"Compliance", kNoKey, nullptr},
        {0, kLibSensors, kFolderRow, kSensors, nullptr, kNoKey, nullptr},
        {1, kLibFolder, kFolderRow, kPosition, L"/", kOrientation, nullptr},
        {2, kLibFolder, kFolderRow, kPosition, nullptr, kNoKey, nullptr},
        {3, 253, kTplPositionX, kPosition, L"-X", kNoKey, nullptr},
        {3, 254, kTplPositionY, kPosition, L"-Y", kNoKey, nullptr},
        {3, 255, kTplPositionZ, kPosition, L"-Z", kNoKey, nullptr},
        {3, 251, kTplPositionVector, kPosition, L" (3x1)", kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kOrientation, nullptr, kNoKey, nullptr},
        {3, 249, kTplHMatrix, kNoKey, L"HMatrix (4x4)", kNoKey, nullptr},
        {3, 250, kTplRotationMatrix, kRotation, L"Matrix (3x3)", kNoKey, nullptr},
        {1, kLibFolder, kFolderRow, kVelocity, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kTranslation, nullptr, kNoKey, nullptr},
        {3, 246, kTplVelocityX, kVelocity, L"-X", kNoKey, nullptr},
        {3, 247, kTplVelocityY, kVelocity, L"-Y", kNoKey, nullptr},
        {3, 248, kTplVelocityZ, kVelocity, L"-Z", kNoKey, nullptr},
        {3, 242, kTplVelocityVector, kVelocity, L" (3x1)", kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kRotation, nullptr, kNoKey, nullptr},
        {3, 243, kTplOmegaX, kOmega, L"-X", kNoKey, nullptr},
        {3, 244, kTplOmegaY, kOmega, L"-Y", kNoKey, nullptr},
        {3, 245, kTplOmegaZ, kOmega, L"-Z", kNoKey, nullptr},
        {3, 241, kTplOmegaVector, kOmega, L" (3x1)", kNoKey, nullptr},
        {2, 240, kTplTwist, kOmega, L" & ", kVelocity, L" (6x1)"},
        {1, kLibFolder, kFolderRow, kAcceleration, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kTranslation, nullptr, kNoKey, nullptr},
        {3, 246, kTplAccelerationX, kAcceleration, L"-X", kNoKey, nullptr},
        {3, 247, kTplAccelerationY, kAcceleration, L"-Y", kNoKey, nullptr},
        {3, 248, kTplAccelerationZ, kAcceleration, L"-Z", kNoKey, nullptr},
        {3, 242, kTplAccelerationVector, kAcceleration, L" (3x1)", kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kRotation, nullptr, kNoKey, nullptr},
        {3, 243, kTplRotAccelerationX, kRotationalAcceleration, L"-X", kNoKey, nullptr},
        {3, 244, kTplRotAccelerationY, kRotationalAcceleration, L"-Y", kNoKey, nullptr},
        {3, 245, kTplRotAccelerationZ, kRotationalAcceleration, L"-Z", kNoKey, nullptr},
        {3, 241, kTplRotAccelerationVector, kRotationalAcceleration, L" (3x1)", kNoKey, nullptr},
        {2, 240, kTplAccelerationFull, kRotationalAcceleration, L" & ", kAcceleration, L" (6x1)"},
        {1, 252, kTplJMatrix, kJacobian, L" (6xn)", kNoKey, nullptr},
        {0, kLibActuators, kFolderRow, kActuators, nullptr, kNoKey, nullptr},
        {1, 230, kFolderRow, kPower, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kRotation, nullptr, kNoKey, nullptr},
        {3, 234, kTplPowerTorqueX, kTorque, L"-X", kNoKey, nullptr},
        {3, 235, kTplPowerTorqueY, kTorque, L"-Y", kNoKey, nullptr},
        {3, 236, kTplPowerTorqueZ, kTorque, L"-Z", kNoKey, nullptr},
        {3, 232, kTplPowerTorque, kTorque, L" (3x1)", kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kTranslation, nullptr, kNoKey, nullptr},
        {3, 237, kTplPowerForceX, kForce, L"-X", kNoKey, nullptr},
        {3, 238, kTplPowerForceY, kForce, L"-Y", kNoKey, nullptr},
        {3, 239, kTplPowerForceZ, kForce, L"-Z", kNoKey, nullptr},
        {3, 233, kTplPowerForce, kForce, L" (3x1)", kNoKey, nullptr},
        {2, 230, kTplPowerWrench, kTorque, L" & ", kForce, L" (6x1)"},
        {1, 231, kFolderRow, kSignal, nullptr, kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kRotation, nullptr, kNoKey, nullptr},
        {3, 234, kTplSignalTorqueX, kTorque, L"-X", kNoKey, nullptr},
        {3, 235, kTplSignalTorqueY, kTorque, L"-Y", kNoKey, nullptr},
        {3, 236, kTplSignalTorqueZ, kTorque, L"-Z", kNoKey, nullptr},
        {3, 232, kTplSignalTorque, kTorque, L" (3x1)", kNoKey, nullptr},
        {2, kLibFolder, kFolderRow, kTranslation, nullptr, kNoKey, nullptr},
        {3, 237, kTplSignalForceX, kForce, L"-X", kNoKey, nullptr},
        {3, 238, kTplSignalForceY, kForce, L"-Y", kNoKey, nullptr},
        {3, 239, kTplSignalForceZ, kForce, L"-Z", kNoKey, nullptr},
        {3, 233, kTplSignalForce, kForce, L" (3x1)", kNoKey, nullptr},
        {2, 231, kTplSignalWrench, kTorque, L" & ", kForce, L" (6x1)"},
    };
    // The vector lives until the program ends, so the reference stays valid.
    return rows;
}

}  // namespace

// Gives the same constant vector at each call, so a row's index or address may be kept.
const std::vector<CLibraryTreeView::Row>& CLibraryTreeView::Rows() { return LibraryRowsTable(); }

// Joins key1, literal1, key2 and literal2 in that order and adds no spaces, so the literals bring
// their own: "Hinge", " X-" and "Rotation" give "Hinge X-Rotation", while "Rotation" and "Matrix
// (3x3)" give "RotationMatrix (3x3)". Only the key parts are translated. They are looked up at
// each call, so captions have to be made again after a change of language. Captions are not unique
// and cannot serve to find a row.
std::wstring CLibraryTreeView::CaptionOf(const Row& row) {
    std::wstring caption;
    auto keyText = [](const CaptionKey& key) {
        // An unused part gives empty text without asking the language table.
        return key.key ? g_languageToggle.GetMessageOr(key.key, key.english) : std::wstring();
    };
    caption += keyText(row.key1);
    // Appending a null pointer to a wstring is undefined, and many rows have no literal, so both
    // literals are tested first.
    if (row.literal1) caption += row.literal1;
    caption += keyText(row.key2);
    if (row.literal2) caption += row.literal2;
    return caption;
}
