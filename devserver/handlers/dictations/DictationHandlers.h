#pragma once
// The dictations: the single operations (DictationOperations.cpp), the requests that change
// dictations or make new ones of them (DictationChanges.cpp) and the header values
// (DictationHeaders.cpp).
#include "devserver/handlers/Handler.h"

#include <pugixml.hpp>

namespace devserver {

Reply createDictation(const HandlerContext& c);
Reply linkDictations(const HandlerContext& c);
Reply updateDictationFields(const HandlerContext& c);
Reply updateField(const HandlerContext& c);
Reply cloneDictations(const HandlerContext& c);
Reply splitDictation(const HandlerContext& c);
Reply distributeDictation(const HandlerContext& c);
Reply pendingReasons(const HandlerContext& c);
Reply headerValues(const HandlerContext& c);  // with search criteria, the online search

// Sets the dictation's header values (header.xml) to the fieldValuePair elements of
// `update`: every old value of a field type the update names goes.
void setHeaderValues(DataFolder& data, const QString& id, const pugi::xml_node& update);
// The header text those values make, written nowhere.
QByteArray headerWithValues(const DataFolder& data, const QString& id, const pugi::xml_node& update);

inline constexpr HandlerRow kDictationHandlers[] = {
    {ServletRequest::CreateDictation, &createDictation},
    {ServletRequest::LinkDictations, &linkDictations},
    {ServletRequest::UpdateDictationFields, &updateDictationFields},
    {ServletRequest::UpdateField, &updateField},
    {ServletRequest::CloneDictations, &cloneDictations},
    {ServletRequest::SplitDictation, &splitDictation},
    {ServletRequest::DistributeDictation, &distributeDictation},
    {ServletRequest::PendingReasons, &pendingReasons},
    {ServletRequest::HeaderValues, &headerValues},
};

}  // namespace devserver
