// HVAC, lighting and site control: the services other modules call.
// (Bodies not built yet live in control/*-PLACEHOLDER.cpp.)
#pragma once

// Runs the calculated points whose interval is due (third periodic duty of the I/O network task).
void Calpt_run_due();
// Checks the age of each configured point's last update against its kind's time-out (sixth duty).
void Io_point_timeout_check();
