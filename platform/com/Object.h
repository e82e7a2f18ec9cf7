#pragma once
// The base of every object made by identifier: what a late-bound reference holds.
#include <memory>

namespace com {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace com
