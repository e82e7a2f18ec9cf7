#pragma once
// The addendum forms' layouts as tables: each control's type, name, caption and place in
// twips, made on the form in table order.
#include "platform/forms/Form.h"

#include <span>

namespace addendum {

struct Placed {
    const char* type;
    const char* name;
    const char* caption;
    double left, top, width, height;
};

inline void addPlaced(forms::Form& form, std::span<const Placed> placed) {
    for (const Placed& one : placed) {
        forms::Control& made = form.Add(QString::fromLatin1(one.type), QString::fromLatin1(one.name));
        made.setGeometry(one.left, one.top, one.width, one.height);
        if (made.hasText() && *one.caption) made.setText(QString::fromLatin1(one.caption));
    }
}

}  // namespace addendum
