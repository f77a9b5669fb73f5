#pragma once
// What the framework sandbox records, as plain data. Its pieces write these into the record sink at the
// bottom of the layer; tests and the host read them through <kest/sandbox/Control.h>.
#include <string>

namespace kest::sandbox {

// One record sent through the centre, copied while it was alive (records die when send returns).
struct SentRecord {
    int channel = 0;
    std::string kind;          // the record's ObjectKind
    std::wstring summary;      // its fields, "name=value" joined by "; ", for the records the sandbox knows
};

struct FrameworkCalls {
    int refreshStatus = 0;
    int showMaximized = 0;
    int showMinimized = 0;
    int activateWindow = 0;
    int initialize = 0;
    int showPreferenceSettingDialog = 0;
};

} // namespace kest::sandbox
