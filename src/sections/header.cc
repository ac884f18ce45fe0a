#include "driver/report_context.h"
#include "sections/section_writers.h"

void WriteHeader(ReportContext&) {}
