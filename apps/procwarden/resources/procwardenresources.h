#pragma once

// Registers procwarden's embedded schema update scripts and transfer
// regulations under ":/xml". A static library's resources are registered only
// when asked, so every program and test that reads them calls this first.
void initProcwardenResources();
