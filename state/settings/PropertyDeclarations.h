#pragma once
// Declares the get (and let) of each row of a typed-property table inside its class:
//   QNMT_SETTINGS_ACCESSORS(QNMT_DECLARE_PROPERTY)
#define QNMT_DECLARE_Get(Name, Type) Type Name();
#define QNMT_DECLARE_GetLet(Name, Type) \
    Type Name();                         \
    void set##Name(Type value);
#define QNMT_DECLARE_PROPERTY(Name, Type, Access, ...) QNMT_DECLARE_##Access(Name, Type)
