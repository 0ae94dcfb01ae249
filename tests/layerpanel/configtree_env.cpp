// The configuration tree of these tests lies in a temporary folder.
#include "tests/project/configtree_env.cpp"
