Attribute VB_Name = "Module1"
' The shortcut template's macros: the template's keys run them, each the command of the
' dictation document that BindToQuillon bound the keys to. Quillon MT carries them out
' itself; what is changed here is kept with the template but does not change what the
' keys do.
Option Explicit

Private m_objQuillonDoc As Object

Public Sub BindToQuillon(objQuillonDoc As Object)
    Set m_objQuillonDoc = objQuillonDoc
End Sub

Public Sub Play()
    m_objQuillonDoc.Play
End Sub

Public Sub Pause()
    m_objQuillonDoc.Pause
End Sub

Public Sub Rewind()
    m_objQuillonDoc.Rewind
End Sub

Public Sub FastForward()
    m_objQuillonDoc.FastForward
End Sub

Public Sub Reset()
    m_objQuillonDoc.Reset
End Sub

Public Sub SelectCurrentWalRecord()
    m_objQuillonDoc.SelectCurrentWalRecord
End Sub

Public Sub TogglePlaySilence()
    m_objQuillonDoc.TogglePlaySilence
End Sub

Public Sub ToggleTrackChanges()
    m_objQuillonDoc.ToggleTrackChanges
End Sub

Public Sub SendAltE()
    m_objQuillonDoc.SendAltE
End Sub

Public Sub SendAltC()
    m_objQuillonDoc.SendAltC
End Sub

Public Sub ShowHeaderSummary()
    m_objQuillonDoc.ShowHeaderSummary
End Sub

Public Sub SetAudioSpeedNormal()
    m_objQuillonDoc.SetAudioSpeedNormal
End Sub
