#pragma once
// Every shared enumeration and record. Members are always used qualified by their
// enumeration: the same name occurs in several with different values.
#include "components/enums/InterfaceEnums.h"
#include "components/enums/QNMTRecords.h"
#include "components/enums/SessionEnums.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/enums/RecordEnums.h"
#include "shared/enums/RequestEnums.h"
#include "shared/enums/TraceEnums.h"
