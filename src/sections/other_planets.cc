#include "driver/report_context.h"
#include "sections/planet_lists.h"

void WriteUninhabitedList(ReportContext&, const WordList&) {}
void WriteUnidentifiedList(ReportContext&) {}
void WriteRememberedPlanets(ReportContext&) {}
