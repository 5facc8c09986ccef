#pragma once
// The cargo service ICargas (document, .NET's default namespace unless set): its operations
// by name, each answering in the element of its name + "Result", and the booking types.
//
// The booking types write every member they have (required elements); their schema is not
// part of the library, so they declare no members yet. Each schema type T has its class T2
// and the member-less class T registered as the element of the same name.

#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

class Booking2 : public soap::TRemotable {
    KORVU_REMOTABLE(Booking2)
};
class Booking : public Booking2 {
    KORVU_REMOTABLE(Booking)
};
class BookingStatus2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingStatus2)
};
class BookingStatus : public BookingStatus2 {
    KORVU_REMOTABLE(BookingStatus)
};
class BookingStatusAir2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingStatusAir2)
};
class BookingStatusAir : public BookingStatusAir2 {
    KORVU_REMOTABLE(BookingStatusAir)
};
class BookingStatusMaritme2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingStatusMaritme2)
};
class BookingStatusMaritme : public BookingStatusMaritme2 {
    KORVU_REMOTABLE(BookingStatusMaritme)
};
class BookingContainer2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingContainer2)
};
class BookingContainer : public BookingContainer2 {
    KORVU_REMOTABLE(BookingContainer)
};
class BookingContainerDetails2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingContainerDetails2)
};
class BookingContainerDetails : public BookingContainerDetails2 {
    KORVU_REMOTABLE(BookingContainerDetails)
};
class BookingPortage2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingPortage2)
};
class BookingPortage : public BookingPortage2 {
    KORVU_REMOTABLE(BookingPortage)
};
class BookingPortageCargoDetails2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingPortageCargoDetails2)
};
class BookingPortageCargoDetails : public BookingPortageCargoDetails2 {
    KORVU_REMOTABLE(BookingPortageCargoDetails)
};
class BookingPortageFreight2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingPortageFreight2)
};
class BookingPortageFreight : public BookingPortageFreight2 {
    KORVU_REMOTABLE(BookingPortageFreight)
};
class BookingPortageRoutingInformation2 : public soap::TRemotable {
    KORVU_REMOTABLE(BookingPortageRoutingInformation2)
};
class BookingPortageRoutingInformation : public BookingPortageRoutingInformation2 {
    KORVU_REMOTABLE(BookingPortageRoutingInformation)
};

/// "WSCargas.TypesNamespace" unless set: the data-contract namespace of the service's types.
inline constexpr const char* kCargasTypesNamespace =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

void RegisterWSCargas(const TRegistration& registration);

} // namespace korvu::webservices
