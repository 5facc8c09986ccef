#pragma once
// The routing service VisiLog_Rotas_PRO_WSSoap (document, .NET's default namespace unless
// set): getRotas, deletePedidosLote and getRotasPer, all on texts.

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterU_RoterizacaoVisilogWS(const TRegistration& registration);

} // namespace korvu::webservices
