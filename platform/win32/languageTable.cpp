#include "platform/win32/languageTable.h"

namespace platform {

namespace {

struct KeyedRow {
    unsigned char key;  // low 8 bits of the language identifier
    SystemLanguage row;
};

// The faces are the interface faces that Windows itself has for the scripts.
const KeyedRow languages[] = {
    {0x04, {"zh_CN.utf8", "MS YaHei UI"}},
    {0x05, {"cs_CZ.utf8", "Segoe UI"}},
    {0x06, {"da_DK.utf8", "Segoe UI"}},
    {0x07, {"de_DE.utf8", "Segoe UI"}},
    {0x08, {"el_GR.utf8", "Segoe UI"}},
    {0x0A, {"es_ES.utf8", "Segoe UI"}},
    {0x0C, {"fr_FR.utf8", "Segoe UI"}},
    {0x10, {"it_IT.utf8", "Segoe UI"}},
    {0x11, {"ja_JP.utf8", "Meiryo UI"}},
    {0x12, {"ko_KR.utf8", "Malgun Gothic"}},
    {0x13, {"nl_NL.utf8", "Segoe UI"}},
    {0x19, {"ru_RU.utf8", "Segoe UI"}},
    {0x25, {"et_EE.utf8", "Segoe UI"}},
    {0x43, {"uz_UZ.utf8", "Segoe UI"}},
};

// Chinese in traditional script is told apart by the whole identifier.
const unsigned short traditionalChinese = 0x7C04;
const SystemLanguage traditionalChineseRow = {"zh_TW.utf8", "MS JhengHei UI"};

const SystemLanguage otherLanguage = {"C.utf8", "Segoe UI"};

}  // namespace

const SystemLanguage& languageFor(unsigned short languageId)
{
    if (languageId == traditionalChinese)
        return traditionalChineseRow;
    const unsigned char key = languageId & 0xFF;
    for (const KeyedRow& language : languages)
        if (language.key == key)
            return language.row;
    return otherLanguage;
}

}  // namespace platform
