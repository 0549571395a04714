// The glass of a mirror: shows the reflection its MirrorReflection draws into _ReflectionTex.
// That reflection covers only _ReflectionRect of the viewer's screen (x, y, width, height in
// 0..1), so the fragment's place on the screen, taken into that rectangle, is where it samples.
// _Color tints it (real mirrors give back a little less light than they get); with no
// reflection (the mirror switched off) the glass shows just that tint.
// @vertex
out vec4 v_ProjPos;
out vec2 v_UV;
out vec3 v_WorldPos;
uniform vec4 _MainTex_ST;
void main() {
    vec4 wp = lr_Model * vec4(lr_Position, 1.0);
    v_WorldPos = wp.xyz;
    gl_Position = lr_ViewProj * wp;
    v_ProjPos = gl_Position;
    v_UV = lr_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
// @fragment
in vec4 v_ProjPos;
in vec2 v_UV;
in vec3 v_WorldPos;
uniform sampler2D _ReflectionTex; // default white
uniform sampler2D _MainTex; // default white
uniform vec4 _Color; // default 1,1,1,1
uniform vec4 _ReflectionRect; // default 0,0,1,1
void main() {
    vec2 screen = v_ProjPos.xy / v_ProjPos.w * 0.5 + 0.5;
    vec2 p = (screen - _ReflectionRect.xy) / _ReflectionRect.zw;
    vec4 c = texture(_ReflectionTex, p) * texture(_MainTex, v_UV) * _Color;
    lr_FragColor = vec4(lr_ApplyFog(c.rgb, v_WorldPos), 1.0);
}
