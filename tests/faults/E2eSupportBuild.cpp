// E2eSupportBuild.cpp: builds the shared runner of the real binary (tests/e2e_play) into this suite.
#include "e2e_play/E2eSupport.cpp"
