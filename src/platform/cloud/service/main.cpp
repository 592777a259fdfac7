// cloud_service: the game's own cloud service (docs/cloud-protocol.md). Placeholder.
int main() { return 1; }
