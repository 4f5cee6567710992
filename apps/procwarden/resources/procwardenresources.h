#pragma once

// Registers procwarden's embedded schema update scripts and transfer
// regulations under ":/xml" and its translations under ":/languages"
// (pm_ru.qm, pm_pt.qm). A static library's resources are registered only
// when asked, so every program and test that reads them calls this first.
void initProcwardenResources();
