namespace engine {
void RegisterRenderTypes() {}
}  // namespace engine
