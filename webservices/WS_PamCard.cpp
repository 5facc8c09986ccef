/*
 * Describes the document-style service WSTransacional: one operation that takes a request object
 * and answers a list of key and value fields. Its namespace comes from the settings, so it is read
 * before anything is registered and then used for the interface and its types alike.
 */
#include "webservices/WS_PamCard.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

constexpr const char* kModule = "WS_PamCard";

} // namespace

const soap::TClassInfo& fieldTO::StaticClassInfo() {
    // Both members are optional, so a field with no value set differs from one whose value is an
    // empty string.
    static const auto info =
        soap::DescribeClass<fieldTO>("fieldTO", {soap::Optional("key", &fieldTO::key),
                                                 soap::Optional("value", &fieldTO::value)});
    return info;
}

const soap::TClassInfo& requestTO::StaticClassInfo() {
    static const auto info =
        soap::DescribeClass<requestTO>("requestTO", {soap::Optional("context", &requestTO::context),
                                                     soap::Optional("fields", &requestTO::fields)});
    return info;
}

void RegisterWS_PamCard(const TRegistration& registration) {
    // No fallback is given, so ns is empty when WSTransacional.Namespace is not set, and
    // registration goes on with that. The string is a copy, independent of the settings object.
    const std::string ns = registration.settings.Namespace("WSTransacional");
    auto& service =
        RegisterDocumentInterface(registration.invokables, "WSTransacional", ns, "", "", kModule);
    // The request is held by a unique_ptr, so the argument has a single owner. The answer is named
    // "return" and its items "fields", the same item name that requestTO uses for its list.
    service.AddOperation("execute").In<std::unique_ptr<requestTO>>("arg0").Returns<responseTO>(
        "return", "fields");

    registration.types.RegisterXSClass(requestTO::StaticClassInfo(), ns, "requestTO", kModule);
    registration.types.RegisterXSClass(fieldTO::StaticClassInfo(), ns, "fieldTO", kModule);
    registration.types.RegisterXSInfo(soap::TypeOf<responseTO>(), ns, "responseTO", kModule);
}

} // namespace korvu::webservices
