#pragma once
// The cargo service ICargas (document, .NET's default namespace unless set): its operations
// by name, each answering in the element of its name + "Result", and the booking types.
//
// The booking types write every member they have (required elements); their schema is not
// part of the library, so they declare no members yet. Each schema type T has its class T2
// and the member-less class T registered as the element of the same name.

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

KORVU_WCF_TYPE(Booking, soap::TRemotable)
KORVU_WCF_TYPE(BookingStatus, soap::TRemotable)
KORVU_WCF_TYPE(BookingStatusAir, soap::TRemotable)
KORVU_WCF_TYPE(BookingStatusMaritme, soap::TRemotable)
KORVU_WCF_TYPE(BookingContainer, soap::TRemotable)
KORVU_WCF_TYPE(BookingContainerDetails, soap::TRemotable)
KORVU_WCF_TYPE(BookingPortage, soap::TRemotable)
KORVU_WCF_TYPE(BookingPortageCargoDetails, soap::TRemotable)
KORVU_WCF_TYPE(BookingPortageFreight, soap::TRemotable)
KORVU_WCF_TYPE(BookingPortageRoutingInformation, soap::TRemotable)

/// "WSCargas.TypesNamespace" unless set: the data-contract namespace of the service's types.
inline constexpr const char* kCargasTypesNamespace =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

void RegisterWSCargas(const TRegistration& registration);

} // namespace korvu::webservices
