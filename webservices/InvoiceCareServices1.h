#pragma once
// The invoice-data service InvoiceCareServicesSoap (document, .NET's default namespace unless
// set): ObterDadosNFe and ObterListagemNFe, each answering a text type of its own.

#include "platform/soap/TypeInfo.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

/// The data of one invoice, as the service sends it (text, or XML held as text).
struct ObterDadosNFeResult : soap::TNamedText {};
/// A listing of invoices, as the service sends it.
struct ObterListagemNFeResult : soap::TNamedText {};

void RegisterInvoiceCareServices1(const TRegistration& registration);

} // namespace korvu::webservices
