#pragma once
// The forms of a header field's text, as the header state file numbers them.
#include <QtGlobal>

enum class FieldValueType : qint32 { Default = 0, displayAs = 1, DisplayLongAs = 2, SaveAs = 3, Key = 4 };
