#include <kest/AppearanceSetting.h>

namespace kest {

namespace {
int g_fontFamilyId = -1;
}

int AppearanceSetting::s_fontSize = 12;
bool AppearanceSetting::s_isInReplay = false;

void AppearanceSetting::setFontFamilyId(int id)
{
    g_fontFamilyId = id;
}

int AppearanceSetting::fontFamilyId()
{
    return g_fontFamilyId;
}

} // namespace kest
