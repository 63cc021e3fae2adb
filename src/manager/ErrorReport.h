/** @file ErrorReport.h The game reports its run-time inconsistencies through the engine's Error rows. */
#pragma once

#include "Engine/ErrorRow.h"

namespace TarnFramework {

using Brannok::FormatErrorRow;
using Brannok::ReportError;
using Brannok::SourceLocation;
using Brannok::WriteErrorRow;

}  // namespace TarnFramework
