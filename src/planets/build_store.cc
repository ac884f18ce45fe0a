#include "planets/build_store.h"

#include "driver/report_context.h"

void BuildPlanetStore(ReportContext&) {}
