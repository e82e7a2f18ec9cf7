#pragma once
// Every shared enumeration and record. Members are always used qualified by their
// enumeration: the same name occurs in several with different values.
#include "components/enums/HeaderFieldEnums.h"
#include "components/enums/InterfaceEnums.h"
#include "components/enums/QNMTRecords.h"
#include "components/enums/RecordEnums.h"
#include "components/enums/RequestEnums.h"
#include "components/enums/SessionEnums.h"
#include "components/enums/TraceEnums.h"
